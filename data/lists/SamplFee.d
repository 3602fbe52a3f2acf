INVSTM    10     5      Investment Income             
S1        25            Schedule 1                    
S11       25            Schedule 11                   
S12       25            Schedule 12                   
S1SUPPL   10     5      Capital Gains Supplement      
S2        20            Schedule 2                    
S3        20            Schedule 3                    
S8        25            Schedule 8                    
S9        20            Schedule 9                    
T1055     40            T1055 Deemed Dispositions     
T1135     75            T1135                         
T3        150           T3 Return                     
T3ADJ     35            T3 Adjustment Request         
T3FFT     25            Federal Foreign Tax Credit    
T3ON      20            Ontario Tax                   
T3SUM     15            T3 Summary                    
T3SUPL    10     5      T3 Slip                       
